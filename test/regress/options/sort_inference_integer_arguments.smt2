; COMMAND-LINE: --sort-inference
; EXPECT: sat
; EXPECT: unsat
; Integer constants used only as arguments of h get a fresh sort; their
; replacements are asserted distinct.
(set-logic QF_UFLIA)
(set-option :incremental false)
(declare-sort U 0)
(declare-fun h (Int) U)
(assert (not (= (h 1) (h 2))))
(check-sat)
(reset)
(set-logic QF_UFLIA)
(declare-sort U 0)
(declare-fun h (Int) U)
(declare-const x Int)
(assert (not (= (h 1) (h 2))))
(assert (= (h 1) (h 3)))
(assert (= (h 2) (h 3)))
(check-sat)
