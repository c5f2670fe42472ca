; An unknown logic is named without the solver's internals.
; EXPECT: (error "Parse Error: unknown_logic.smt2:5.12: unknown logic QF_FOO (cannot read FOO at its end)")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic QF_FOO)
