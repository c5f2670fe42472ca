; Constant folding of each operation and conversion: signed zeros, NaN,
; infinities and subnormals; fp.eq against =; partial operations stay
; unchanged where they are undefined.
; EXPECT: true
; EXPECT: false
; EXPECT: false
; EXPECT: true
; EXPECT: true
; EXPECT: false
; EXPECT: (fp #b0 #b00000000 #b00000000000000000000000)
; EXPECT: (fp #b0 #b11111111 #b00000000000000000000000)
; EXPECT: (fp #b0 #b11111111 #b10000000000000000000000)
; EXPECT: (fp #b0 #b11111111 #b10000000000000000000000)
; EXPECT: (fp #b0 #b11111111 #b10000000000000000000000)
; EXPECT: (fp #b0 #b00000000 #b00000000000000000000000)
; EXPECT: (fp #b1 #b00000000 #b00000000000000000000000)
; EXPECT: (fp #b0 #b10000000 #b00000000000000000000000)
; EXPECT: (fp #b0 #b10000000 #b00000000000000000000000)
; EXPECT: (fp #b0 #b01111111 #b00000000000000000000000)
; EXPECT: (fp #b0 #b10000000 #b00000000000000000000000)
; EXPECT: (fp #b0 #b10000000 #b00000000000000000000000)
; EXPECT: (fp.min (fp #b0 #b00000000 #b00000000000000000000000) (fp #b1 #b00000000 #b00000000000000000000000))
; EXPECT: (fp #b0 #b01111111 #b00000000000000000000000)
; EXPECT: false
; EXPECT: false
; EXPECT: ((_ fp.to_ubv 8) roundNearestTiesToEven (fp #b0 #b10000111 #b00000000000000000000000))
; EXPECT: #b11000000
; EXPECT: #b10000000
; EXPECT: (/ (- 1) 2)
; EXPECT: (fp #b0 #b01111111111 #b0000000000000000000000000000000000000000000000000000)
; EXPECT: (fp #b0 #b01111101 #b01010101010101010101011)
; EXPECT: (fp #b0 #b01111101 #b01010101010101010101011)
; EXPECT: (fp #b0 #b10011100 #b11111100000000000000000)
; EXPECT: (fp #b1 #b01111111 #b00000000000000000000000)
; EXPECT: (fp #b0 #b10000110 #b11111110000000000000000)
; EXPECT: true
(set-logic ALL)
(simplify (fp.eq (_ +zero 8 24) (_ -zero 8 24)))
(simplify (= (_ +zero 8 24) (_ -zero 8 24)))
(simplify (fp.eq (_ NaN 8 24) (_ NaN 8 24)))
(simplify (= (_ NaN 8 24) (_ NaN 8 24)))
(simplify (fp.isSubnormal (fp #b0 #b00000000 #b00000000000000000000001)))
(simplify (fp.isNormal (fp #b0 #b00000000 #b00000000000000000000001)))
(simplify (fp.div RNE (fp #b0 #b00000000 #b00000000000000000000001) (fp #b0 #b10000000 #b00000000000000000000000)))
(simplify (fp.div RNE (fp #b0 #b01111111 #b00000000000000000000000) (_ +zero 8 24)))
(simplify (fp.div RNE (_ +zero 8 24) (_ +zero 8 24)))
(simplify (fp.mul RNE (_ +oo 8 24) (_ +zero 8 24)))
(simplify (fp.add RNE (_ +oo 8 24) (fp.neg (_ +oo 8 24))))
(simplify (fp.sub RNE (fp #b0 #b01111111 #b00000000000000000000000) (fp #b0 #b01111111 #b00000000000000000000000)))
(simplify (fp.sub RTN (fp #b0 #b01111111 #b00000000000000000000000) (fp #b0 #b01111111 #b00000000000000000000000)))
(simplify (fp.fma RNE (fp #b0 #b01111111 #b00000000000000000000000) (fp #b0 #b01111111 #b00000000000000000000000) (fp #b0 #b01111111 #b00000000000000000000000)))
(simplify (fp.sqrt RNE (fp #b0 #b10000001 #b00000000000000000000000)))
(simplify (fp.rem (fp #b0 #b10000001 #b01000000000000000000000) (fp #b0 #b10000000 #b00000000000000000000000)))
(simplify (fp.roundToIntegral RNA (fp #b0 #b01111111 #b10000000000000000000000)))
(simplify (fp.roundToIntegral RNE (fp #b0 #b01111111 #b10000000000000000000000)))
(simplify (fp.min (_ +zero 8 24) (_ -zero 8 24)))
(simplify (fp.max (fp #b0 #b01111111 #b00000000000000000000000) (_ -zero 8 24)))
(simplify (fp.lt (_ -zero 8 24) (_ +zero 8 24)))
(simplify (fp.leq (_ NaN 8 24) (_ NaN 8 24)))
(simplify ((_ fp.to_ubv 8) RNE (fp #b0 #b10000111 #b00000000000000000000000)))
(simplify ((_ fp.to_sbv 8) RTZ (fp #b1 #b10000101 #b00000000000000000000000)))
(simplify ((_ fp.to_sbv 8) RTZ (fp #b1 #b10000110 #b00000000000000000000000)))
(simplify (fp.to_real (fp #b1 #b01111110 #b00000000000000000000000)))
(simplify ((_ to_fp 11 53) RNE (fp #b0 #b01111111 #b00000000000000000000000)))
(simplify ((_ to_fp 8 24) RNE (/ 1 3)))
(simplify ((_ to_fp 8 24) RTP (/ 1 3)))
(simplify ((_ to_fp 8 24) RNE #x3f800000))
(simplify ((_ to_fp 8 24) RNE #xff))
(simplify ((_ to_fp_unsigned 8 24) RNE #xff))
(simplify (fp.isNegative (fp.neg (fp.neg (_ -zero 8 24)))))
