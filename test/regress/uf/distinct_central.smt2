; COMMAND-LINE: --ee-mode=central
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const a U)
(declare-const b U)
(declare-const c U)
(declare-const d U)
(declare-const e U)
(declare-const g U)
(declare-const x U)
(assert (distinct a b c d e g))
(check-sat)
; Two children meet through a chain of merges.
(push 1)
(assert (= a x))
(assert (= (f x) c))
(assert (= (f a) x))
(check-sat)
(pop 1)
(check-sat)
; Seven values for six distinct terms and x, but only six may exist.
(push 1)
(assert (or (= x a) (= x b) (= x c) (= x d) (= x e) (= x g)))
(assert (not (= x a)))
(assert (not (= x b)))
(assert (not (= x c)))
(assert (not (= x d)))
(assert (not (= x e)))
(check-sat)
(assert (not (= x g)))
(check-sat)
(pop 1)
