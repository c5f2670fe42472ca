; EXPECT-ERROR
; EXIT: 2
(set-logic QF_LIA)
(declare-const b Bool)
(simplify (+ 1 b))
