; COMMAND-LINE: --conflict-process=min
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_UF)
(set-option :incremental true)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-const c U)
(declare-fun f (U) U)
(push 1)
(assert (= a b))
(assert (= b c))
(assert (not (= (f a) (f c))))
(check-sat)
(pop 1)
(assert (or (= a b) (= a c)))
(assert (not (= (f a) (f b))))
(check-sat)
