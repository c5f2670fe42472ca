; EXPECT: unknown
; EXPECT: unsat
; The pattern h(x, x) does not match h(b, c) while b and c may differ; once
; they are equal it does, modulo that equality.
(set-logic UF)
(set-option :incremental true)
(declare-sort U 0)
(declare-fun h (U U) U)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun c () U)
(assert (forall ((x U)) (= (h x x) a)))
(assert (not (= (h b c) a)))
(check-sat)
(assert (= b c))
(check-sat)
