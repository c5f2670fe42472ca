; COMMAND-LINE: --output=post-asserts
; STDOUT-CONTAINS: (forall ((x U)) (= (P x) (forall ((y U)) (Q y))))
; STDOUT-CONTAINS: (assert (forall ((x U)) (= (P x) (forall ((y U)) (Q y)))))
; A universal under an equality has no polarity: neither prenexing (the
; simplified form) nor pre-skolemisation (the preprocessed assertion)
; moves it.
(set-option :pre-skolem-quant on)
(set-logic UF)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-fun Q (U) Bool)
(simplify (forall ((x U)) (= (P x) (forall ((y U)) (Q y)))))
(assert (forall ((x U)) (= (P x) (forall ((y U)) (Q y)))))
(check-sat)
