; After a reset the option and the parser agree again: declarations are
; scoped once more.
; EXPECT: true
; EXPECT: false
; EXPECT: sat
(set-option :global-declarations true)
(get-option :global-declarations)
(reset)
(get-option :global-declarations)
(set-logic QF_UF)
(push 1)
(declare-const b Bool)
(pop 1)
(declare-const b Bool)
(assert b)
(check-sat)
