; EXPECT: (forall ((y U)) (or (S y) (forall ((x U)) (or (P x) (Q x y)))))
; Aggressive miniscoping restructures a disjunction around its least shared
; variable.
(set-option :miniscope-quant agg)
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun Q (U U) Bool)
(declare-fun S (U) Bool)
(simplify (forall ((x U) (y U)) (or (P x) (Q x y) (S y))))
