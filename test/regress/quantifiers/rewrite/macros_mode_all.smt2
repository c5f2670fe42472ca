; EXPECT: sat
; EXPECT: unsat
; In the mode "all", f is isolated in a sum over g.
(set-option :incremental true)
(set-option :macros-quant true)
(set-option :macros-quant-mode all)
(set-logic UFLIA)
(declare-fun f (Int) Int)
(declare-fun g (Int) Int)
(assert (forall ((x Int)) (= (+ (f x) (g x)) 0)))
(assert (= (g 3) 5))
(check-sat)
(assert (= (f 3) 0))
(check-sat)
