; COMMAND-LINE: --produce-unsat-cores --produce-assignments
; EXPECT: unsat
; EXPECT: (
; EXPECT: first
; EXPECT: third
; EXPECT: )
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(assert (! a :named first))
(assert (! b :named second))
(assert (! (not a) :named third))
(check-sat)
(get-unsat-core)
