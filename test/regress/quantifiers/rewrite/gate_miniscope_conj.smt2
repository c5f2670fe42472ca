; EXPECT: (and (P 5) c)
; EXPECT: (forall ((x U) (y U)) (or (Q x) (Q y)))
; Conjunction miniscoping only: each conjunct gets its quantifier (and its
; variable eliminated); disjunctions do not split.
(set-option :miniscope-quant conj)
(set-logic UFLIA)
(declare-sort U 0)
(declare-fun P (Int) Bool)
(declare-fun Q (U) Bool)
(declare-const c Bool)
(simplify (forall ((x Int)) (and (or (not (= x 5)) (P x)) c)))
(simplify (forall ((x U) (y U)) (or (Q x) (Q y))))
