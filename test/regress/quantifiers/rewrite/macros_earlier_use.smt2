; EXPECT: sat
; EXPECT: unsat
; f is used before the universal that defines it is asserted: the earlier
; assertions keep f, which stays tied to its definition pointwise (a
; first-order logic has no equality of functions). E-matching instantiates
; the definition with b and finds the conflict; the answer is never sat.
(set-option :incremental true)
(set-option :macros-quant true)
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const a U)
(declare-const b U)
(declare-const c U)
(assert (= (f b) c))
(assert (not (= a c)))
(check-sat)
(assert (forall ((x U)) (= (f x) a)))
(check-sat)
