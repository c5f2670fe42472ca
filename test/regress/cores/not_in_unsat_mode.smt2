; Cores are answered only right after an unsat answer, and only when asked
; for.
; COMMAND-LINE: --incremental
; EXPECT: sat
; EXPECT: (error "cannot get unsat core unless explicitly enabled (enable the option produce-unsat-cores)")
; EXPECT: (error "cannot get unsat assumptions unless explicitly enabled (enable the option produce-unsat-assumptions)")
(set-logic QF_UF)
(declare-const p Bool)
(check-sat)
(get-unsat-core)
(get-unsat-assumptions)
