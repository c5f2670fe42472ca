; A refused set-option leaves the parser as the solver is: a declaration
; inside push and pop does not survive the pop, and can be made again.
; EXPECT: (error "invalid call to 'setOption' for option 'global-declarations', solver is already fully initialized")
; EXPECT: false
; EXPECT: sat
(set-logic QF_UF)
(declare-const a Bool)
(assert a)
(set-option :global-declarations true)
(get-option :global-declarations)
(push 1)
(declare-const b Bool)
(pop 1)
(declare-const b Bool)
(assert b)
(check-sat)
