; A set term is typed and rewritten, and is refused when it reaches the
; theory of sets in a check; the script goes on.
; EXPECT: (error "the theory of sets is not yet supported")
; EXPECT: sat
(set-logic QF_UFFS)
(declare-sort U 0)
(declare-fun a () (Set U))
(declare-fun b () (Set U))
(push 1)
(assert (= a (set.union a b)))
(check-sat)
(pop 1)
(check-sat)
