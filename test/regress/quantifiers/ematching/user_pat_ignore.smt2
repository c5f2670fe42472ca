; COMMAND-LINE: --user-pat=ignore
; EXPECT: unsat
; With the pattern ignored, the automatic triggers f(x) and g(x) still
; find the instance.
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun g (U) U)
(declare-fun a () U)
(assert (forall ((x U)) (! (= (f x) (g x)) :pattern ((g x)))))
(assert (= (g a) a))
(assert (not (= (f a) a)))
(check-sat)
