; An operator without enough arguments says how many it needs.
; EXPECT: (error "Parse Error: and_without_arguments.smt2:6.13: 'and' needs at least 1 argument, given 0")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic QF_UF)
(assert (and))
