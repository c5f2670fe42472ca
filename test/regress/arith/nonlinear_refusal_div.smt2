; EXPECT: (error "A non-linear fact was asserted to arithmetic in a linear logic.
; EXPECT: The fact in question: (div x y)
; EXPECT: ")
(set-logic QF_LIA)
(declare-fun x () Int)
(declare-fun y () Int)
(assert (= (div x y) 2))
(check-sat)
