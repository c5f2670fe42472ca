; EXPECT: unsat
; The trigger f(g(h(x))) matches modulo equality: the term is built only
; from members of merged classes.
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun g (U) U)
(declare-fun h (U) U)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun c () U)
(assert (forall ((x U)) (= (f (g (h x))) x)))
(assert (= (h a) b))
(assert (= (g b) c))
(assert (not (= (f c) a)))
(check-sat)
