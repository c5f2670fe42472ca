; Ill-typed set terms are rejected with their messages.
; EXPECT: (error "Parse Error: type_errors.smt2:7.46: Operator set.union expects two sets of comparable type. Found types '(Set Int)' and '(Set String)'.")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic ALL)
(declare-const A (Set Int))
(assert (= A (set.union A (set.singleton "a"))))
