; EXPECT: (forall ((x U) (y U)) (! (or (Q x) (Q y)) :pattern ((Q x))))
; EXPECT: (forall ((x Int)) (! (or (not (= x 5)) (P x)) :pattern ((P x))))
; EXPECT: (P 5)
; Under strict user patterns a formula with a pattern keeps its structure:
; no miniscoping, no variable elimination.
(set-option :user-pat strict)
(set-logic UFLIA)
(declare-sort U 0)
(declare-fun P (Int) Bool)
(declare-fun Q (U) Bool)
(simplify (forall ((x U) (y U)) (! (or (Q x) (Q y)) :pattern ((Q x)))))
(simplify (forall ((x Int)) (! (or (not (= x 5)) (P x)) :pattern ((P x)))))
(simplify (forall ((x Int)) (or (not (= x 5)) (P x))))
