; Minimal cores drop every assertion the others do not need.
; COMMAND-LINE: --minimal-unsat-cores --check-unsat-cores
; EXPECT: unsat
; EXPECT: (
; EXPECT: cc
; EXPECT: nc
; EXPECT: )
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(declare-const c Bool)
(assert (! (or a b) :named ab))
(assert (! (=> a c) :named ac))
(assert (! (=> b c) :named bc))
(assert (! c :named cc))
(assert (! (not c) :named nc))
(check-sat)
(get-unsat-core)
