; The purification of p made by early ite removal must keep its definition
; through the repeated simplification, or the model breaks congruence of h.
; COMMAND-LINE: --repeat-simp --early-ite-removal --check-models
; EXPECT: sat
(set-logic QF_UF)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-const c U)
(declare-const d U)
(declare-const e U)
(declare-const p Bool)
(declare-const q Bool)
(declare-fun h (Bool) U)
(assert (or (= c a) (= a d)))
(assert (= (h p) d))
(assert (or (= (h q) e) (= d b)))
(check-sat)
