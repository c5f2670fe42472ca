; EXPECT: unsat
; Division by zero is one function of the numerator: (div x 0) is the same
; value wherever it occurs.
(set-logic ALL)
(declare-const x Int)
(declare-const y Int)
(assert (= x y))
(assert (not (= (div x 0) (div y 0))))
(check-sat)
