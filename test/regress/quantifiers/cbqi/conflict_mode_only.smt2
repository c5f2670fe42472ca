; COMMAND-LINE: --no-e-matching --cbqi-mode=conflict
; EXPECT: unknown
; Only conflicting instances are sought: f(a) = g(a) is not false under the
; current classes, so nothing is sent.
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
