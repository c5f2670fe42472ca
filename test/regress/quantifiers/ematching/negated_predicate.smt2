; EXPECT: unsat
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun a () U)
(assert (forall ((x U)) (not (P x))))
(assert (P a))
(check-sat)
