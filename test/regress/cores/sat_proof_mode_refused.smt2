; Cores read off the SAT refutation need proofs, which are not built yet.
; COMMAND-LINE: --unsat-cores-mode=sat-proof
; EXIT: 1
; STDERR-CONTAINS: producing proofs is not yet supported
(set-logic QF_UF)
(check-sat)
