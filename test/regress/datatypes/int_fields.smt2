; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_DTLIA)
(declare-datatypes ((IL 0)) (((inil) (icons (ih Int) (it IL)))))
(declare-const x IL)
(assert (= (ih x) 5))
(assert ((_ is icons) x))
(check-sat)
(assert (= x (icons 4 inil)))
(check-sat)
