; EXPECT: sat
; EXPECT: ((x 3))
; EXPECT: unsat
; The relaxation puts x at 5/2; the branch lemma splits around 3.
(set-logic QF_LIA)
(set-option :produce-models true)
(set-option :incremental true)
(declare-const x Int)
(assert (< 4 (* 2 x)))
(assert (< (* 2 x) 7))
(check-sat)
(get-value (x))
(push 1)
(assert (not (= x 3)))
(check-sat)
(pop 1)
