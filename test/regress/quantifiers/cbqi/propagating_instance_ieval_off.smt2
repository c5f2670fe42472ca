; COMMAND-LINE: --no-e-matching --ieval=off
; EXPECT: unsat
; No instance is false under the current classes, but f(a) = g(a) is not
; known either way: the propagating pass sends it, and it refutes the rest.
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun g (U) U)
(declare-fun P (U) Bool)
(declare-fun a () U)
(assert (forall ((x U)) (= (f x) (g x))))
(assert (P (f a)))
(assert (not (P (g a))))
(check-sat)
