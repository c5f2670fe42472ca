; The theory of sets is named at its first term.
; EXPECT: (error "Parse Error: sets_term.smt2:9.28: the theory of sets is not yet supported")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic QF_UFFS)
(declare-sort U 0)
(declare-fun a () (Set U))
(declare-fun b () (Set U))
(assert (= a (set.union a b)))
(check-sat)
