; Every error response is one line.
; EXPECT: (error "Parse Error: unresolved_abstract_value.smt2:8.24: Could not resolve expression with name @U_7 and type U")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic QF_UF)
(declare-sort U 0)
(declare-const x U)
(assert (= x (as @U_7 U)))
