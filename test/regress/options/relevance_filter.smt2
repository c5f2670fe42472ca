; COMMAND-LINE: --relevance-filter --check-models
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(set-option :produce-models true)
(set-option :incremental true)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-const c U)
(declare-fun f (U) U)
(assert (or (= a b) (= (f a) c)))
(assert (or (not (= (f b) c)) (= b c)))
(check-sat)
(assert (not (= a b)))
(assert (not (= (f a) c)))
(check-sat)
