; A codatatype whose one constructor takes only itself has one value; one
; over a sort has as many as the sort needs.
; COMMAND-LINE: --check-models
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_UFDT)
(declare-sort U 0)
(declare-codatatypes ((One 0) (UStream 0)) (((o (next One))) ((uc (h U) (t UStream)))))
(declare-const x One)
(declare-const y One)
(declare-const s UStream)
(declare-const r UStream)
(push 1)
(assert (not (= x y)))
(check-sat)
(pop 1)
(assert (not (= s r)))
(check-sat)
