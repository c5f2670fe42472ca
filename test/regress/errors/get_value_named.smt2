; A term of get-value cannot carry a name: the command is refused and the
; script goes on.
; EXPECT: sat
; EXPECT: (error "a term of get-value cannot be named (name q)")
; EXPECT: ((p true))
(set-option :produce-models true)
(set-logic QF_UF)
(declare-const p Bool)
(assert p)
(check-sat)
(get-value ((! p :named q)))
(get-value (p))
