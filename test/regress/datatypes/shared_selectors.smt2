; A selector of one constructor says nothing on values of another, also
; when the solver shares selectors between constructors.
; COMMAND-LINE: --dt-share-sel --check-models
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_DT)
(declare-datatypes ((D 0)) (((A (a1 Bool)) (B (b1 Bool)))))
(declare-const x D)
(assert ((_ is B) x))
(assert (= (a1 x) true))
(assert (= (b1 x) false))
(check-sat)
(assert (= x (B true)))
(check-sat)
