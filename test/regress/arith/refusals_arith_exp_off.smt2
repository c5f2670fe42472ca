; EXPECT-ERROR
; COMMAND-LINE: --arith-exp=false
; With the extensions switched off, a transcendental term is refused, never
; answered.
(set-logic ALL)
(declare-const r Real)
(assert (> (exp r) 1.0))
(check-sat)
