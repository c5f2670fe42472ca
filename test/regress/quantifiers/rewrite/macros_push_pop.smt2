; EXPECT: unsat
; EXPECT: sat
; A macro for f found inside a push leaves f free after the pop.
(set-option :incremental true)
(set-option :macros-quant true)
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const a U)
(declare-const b U)
(push 1)
(assert (forall ((x U)) (= (f x) a)))
(assert (not (= (f b) a)))
(check-sat)
(pop 1)
(assert (not (= (f b) a)))
(check-sat)
