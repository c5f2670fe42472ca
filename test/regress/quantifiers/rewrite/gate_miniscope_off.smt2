; EXPECT: (forall ((x U) (y U)) (or (Q x) (Q y)))
; EXPECT: (forall ((x U)) (Q x))
; Without miniscoping, disjunctions do not split, but unused variables
; still go.
(set-option :miniscope-quant off)
(set-logic UF)
(declare-sort U 0)
(declare-fun Q (U) Bool)
(simplify (forall ((x U) (y U)) (or (Q x) (Q y))))
(simplify (forall ((x U) (y U)) (Q x)))
