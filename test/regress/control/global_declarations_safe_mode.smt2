; In safe mode a second regular option is refused, and the parser keeps
; scoped declarations.
; COMMAND-LINE: --safe-mode=safe
; EXPECT: (error "Fatal error in option parsing: cannot set two regular options (fresh-declarations and global-declarations) in safe mode.")
; EXPECT: false
; EXPECT: sat
(set-option :fresh-declarations false)
(set-option :global-declarations true)
(get-option :global-declarations)
(set-logic QF_UF)
(push 1)
(declare-const b Bool)
(pop 1)
(declare-const b Bool)
(assert b)
(check-sat)
