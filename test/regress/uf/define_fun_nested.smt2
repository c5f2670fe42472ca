; COMMAND-LINE: --produce-models
; EXPECT: sat
; EXPECT: (((k a b) true) ((= (h a) (f a b)) true) ((= (h b) (f b a)) true))
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-fun f (U U) U)
(define-fun sel ((p Bool) (x U) (y U)) U (ite p x y))
(define-fun h ((x U)) U (f x (sel (= x a) b a)))
(define-fun k ((x U) (y U)) Bool (= (h x) (h y)))
(assert (not (= a b)))
(assert (k a b))
(check-sat)
(get-value ((k a b) (= (h a) (f a b)) (= (h b) (f b a))))
(assert (not (= (f a b) (f b a))))
(check-sat)
