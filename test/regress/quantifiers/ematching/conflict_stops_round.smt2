; EXPECT: unsat
; Two axioms whose instances conflict with each other over many ground
; terms: the round stops at the conflict and the answer is unsat.
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun f (U) U)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun c () U)
(assert (forall ((x U)) (P (f x))))
(assert (forall ((x U)) (not (P (f x)))))
(assert (distinct (f a) (f b) (f c)))
(check-sat)
