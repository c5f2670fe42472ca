; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_DTLIA)
(declare-datatypes ((IL 0)) (((inil) (icons (ih Int) (it IL)))))
(declare-const x IL)
(declare-const n Int)
(assert (= x (icons n (icons (+ n 1) inil))))
(assert (> (ih (it x)) 3))
(check-sat)
(assert (< n 3))
(check-sat)
