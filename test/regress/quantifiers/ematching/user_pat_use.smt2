; COMMAND-LINE: --user-pat=use
; EXPECT: unsat
; The pattern g(x) is the only way to instantiate the axiom usefully; the
; modes that use it answer unsat (this file runs under each mode below).
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun g (U) U)
(declare-fun a () U)
(assert (forall ((x U)) (! (= (f x) (g x)) :pattern ((g x)))))
(assert (= (g a) a))
(assert (not (= (f a) a)))
(check-sat)
