; A logic whose theories are not built yet is accepted; the first term of
; such a theory that needs it is refused, naming the theory.
; EXPECT: (error "Parse Error: strings_term.smt2:8.25: the theory of strings is not yet supported")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic QF_S)
(declare-fun s () String)
(assert (= (str.++ s "a") "ba"))
(check-sat)
