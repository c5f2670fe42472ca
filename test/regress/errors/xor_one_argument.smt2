; A left-associative operator needs two arguments, and takes more.
; EXPECT: sat
; EXPECT: (error "Parse Error: xor_one_argument.smt2:10.15: 'xor' needs at least 2 arguments, given 1")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic QF_UF)
(declare-const p Bool)
(assert (xor p p p))
(check-sat)
(assert (xor p))
