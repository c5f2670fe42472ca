; EXPECT: unsat
; A transitivity axiom needs the multi-trigger {R(x,y), R(y,z)}, matched
; along one chain.
(set-logic UF)
(declare-sort U 0)
(declare-fun R (U U) Bool)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun c () U)
(declare-fun d () U)
(assert (forall ((x U) (y U) (z U)) (=> (and (R x y) (R y z)) (R x z))))
(assert (R a b))
(assert (R b c))
(assert (R c d))
(assert (not (R a d)))
(check-sat)
