; COMMAND-LINE: --relational-triggers
; EXPECT: unsat
; The relation x >= 5 is usable as a trigger: it proposes 5 and 4 for x.
(set-logic UFLIA)
(declare-fun P (Int) Bool)
(assert (forall ((x Int)) (or (< x 5) (P x))))
(assert (not (P 5)))
(check-sat)
