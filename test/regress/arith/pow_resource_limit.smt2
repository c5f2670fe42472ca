; EXPECT: (error "nonlinear arithmetic (a term of kind ^) is not yet supported")
; COMMAND-LINE: --rlimit=100000
; Multiplying out a large power is charged to the resource budget, which
; stops it: the power stays a power (and is refused) instead of using up
; time and memory inside one rewrite.
(set-logic ALL)
(declare-const x Int)
(declare-const y Int)
(assert (> (^ (+ x y) 100000) 0))
(check-sat)
