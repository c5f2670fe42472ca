; COMMAND-LINE: --rlimit=5000
; EXPECT: unknown
; EXPECT: (:reason-unknown resourceout)
; The pattern f(x) makes a matching loop: every instance brings the new
; term f(g(x)). Instantiation is charged to the resource budget, which
; ends the check.
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun g (U) U)
(declare-fun a () U)
(assert (forall ((x U)) (! (= (f x) (f (g x))) :pattern ((f x)))))
(assert (= (f a) a))
(check-sat)
(get-info :reason-unknown)
