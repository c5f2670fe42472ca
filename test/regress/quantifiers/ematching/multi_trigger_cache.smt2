; COMMAND-LINE: --multi-trigger-cache
; EXPECT: unsat
; The same with the matches of each pattern cached and joined.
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
