; Levels that nothing is added to cost nothing: a push of 2^32 - 1 levels
; answers at once, and pops in between keep what is below them.
; EXPECT: (:assertion-stack-levels 4294967295)
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: (:assertion-stack-levels 4294967295)
; EXPECT: sat
; EXPECT: (:assertion-stack-levels 4294967294)
; EXPECT: (:assertion-stack-levels 0)
; EXPECT: (error "cannot pop beyond first pushed context")
; EXPECT: sat
(set-logic QF_UF)
(declare-const a Bool)
(push 4294967295)
(get-info :assertion-stack-levels)
(declare-const b Bool)
(assert (and a b))
(check-sat)
(push 4294967295)
(assert (not b))
(check-sat)
(pop 4294967295)
(check-sat)
(get-info :assertion-stack-levels)
(pop 1)
(declare-const b Bool)
(assert (not a))
(check-sat)
(get-info :assertion-stack-levels)
(pop 4294967294)
(get-info :assertion-stack-levels)
(pop 1)
(assert (not a))
(check-sat)
