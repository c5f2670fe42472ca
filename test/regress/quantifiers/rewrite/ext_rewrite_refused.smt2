; EXPECT-ERROR
; The extended rewriter of quantified bodies is not built.
(set-option :ext-rewrite-quant true)
(set-logic UF)
(check-sat)
