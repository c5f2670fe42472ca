; COMMAND-LINE: --ieval=use-learn
; EXPECT: unsat
; EXPECT: unsat
; The instantiation evaluator only drops instances that are already true:
; the answers are those without it (see ieval_off.smt2, ieval_use_learn.smt2).
(set-logic UF)
(set-option :incremental true)
(declare-sort U 0)
(declare-fun R (U U) Bool)
(declare-fun f (U) U)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun c () U)
(declare-fun d () U)
(assert (forall ((x U) (y U) (z U)) (=> (and (R x y) (R y z)) (R x z))))
(assert (forall ((x U)) (or (R x (f x)) (= x (f x)))))
(assert (R a b))
(assert (R b c))
(assert (R c d))
(push 1)
(assert (not (R a d)))
(check-sat)
(pop 1)
(assert (not (R a (f a))))
(assert (not (= a (f a))))
(check-sat)
