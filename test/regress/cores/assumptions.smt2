; The assumptions of a check-sat-assuming that its refutation needs; a
; core after it holds the assumptions it uses.
; COMMAND-LINE: --incremental --produce-unsat-assumptions --check-unsat-cores
; EXPECT: unsat
; EXPECT: ((not q) r)
; EXPECT: (
; EXPECT: qr
; EXPECT: )
; EXPECT: sat
; EXPECT: unsat
; EXPECT: ()
(set-logic QF_UF)
(declare-const p Bool)
(declare-const q Bool)
(declare-const r Bool)
(assert (! (or q (not r)) :named qr))
(check-sat-assuming (p (not q) r))
(get-unsat-assumptions)
(get-unsat-core)
(check-sat-assuming (p q))
(assert false)
(check-sat-assuming (p))
(get-unsat-assumptions)
