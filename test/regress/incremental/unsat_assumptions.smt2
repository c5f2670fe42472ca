; COMMAND-LINE: --incremental --produce-unsat-assumptions
; EXPECT: unsat
; EXPECT: ((not b))
(set-logic QF_UF)
(declare-const b Bool)
(assert b)
(check-sat-assuming ((not b)))
(get-unsat-assumptions)
