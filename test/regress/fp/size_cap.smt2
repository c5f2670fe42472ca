; With --fp-exp every size up to the cap is accepted; larger sizes are
; refused whatever the mode.
; COMMAND-LINE: --fp-exp {name}
; EXPECT: (error "floating-point sort of size 25/11 is not supported: exponent widths up to 24 and significand widths up to 4096 are supported")
; EXPECT: (fp.abs x)
(set-logic ALL)
(declare-const h (_ FloatingPoint 25 11))
(simplify (fp.abs h))
(declare-const x Float32)
(simplify (fp.abs x))
