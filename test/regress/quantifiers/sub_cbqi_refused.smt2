; COMMAND-LINE: --sub-cbqi
; EXPECT: (error "conflicting instances by subsolver (option sub-cbqi) is not yet supported")
; Conflicting instances by a subsolver are not built: asking for them is
; refused, never ignored.
(set-logic UF)
(declare-sort U 0)
(check-sat)
