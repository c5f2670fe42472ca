; A logic forced before any input still keeps its symbols below the
; declarations, which reset-assertions then removes.
; COMMAND-LINE: --force-logic=QF_UF
; EXPECT: sat
; EXPECT: unsat
(declare-const p Bool)
(assert p)
(check-sat)
(reset-assertions)
(declare-const p Bool)
(assert (and p (not p)))
(check-sat)
