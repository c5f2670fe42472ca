; EXPECT: unknown
; EXPECT: (:reason-unknown resourceout)
; COMMAND-LINE: --rlimit=100000
; Multiplying out a large power is charged to the resource budget, which
; stops it: the power stays a power instead of using up time and memory
; inside one rewrite, and the check ends there with the budget spent.
(set-logic ALL)
(declare-const x Int)
(declare-const y Int)
(assert (> (^ (+ x y) 100000) 0))
(check-sat)
(get-info :reason-unknown)
